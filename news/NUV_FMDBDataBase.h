#pragma once

#include <string>

// The base of the classes that keep tables in the shared database file "FMDataBase.sqlite" in the Documents
// folder. Each subclass opens its own handle on the file and owns only its own tables; a subclass that can
// clear its tables hides deleteAllDataFromAllTabel with its own.
class NUV_FMDBDataBase {
public:
    static constexpr const char* kFileName = "FMDataBase.sqlite";

    // The path of the shared file in the Documents folder of the app home.
    static std::string databasePath();
    // Clears nothing here.
    static bool deleteAllDataFromAllTabel() { return false; }
    // Deletes the shared file, then its "-wal", "-shm" and "-journal" files, so no stale journal is played into
    // the next file; false when any of them stays (the companions stay when the file does). The holders open the
    // file around each call on the main thread, so no handle is open here, and their next call makes a fresh file
    // with its tables.
    static bool removeDatabaseFile();

protected:
    NUV_FMDBDataBase() = default;
};
