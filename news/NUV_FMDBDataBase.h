#pragma once

#include <cstdint>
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

    // Whether an SQLite error code (primary or extended) says the file is no database or a damaged one, which
    // would keep failing every statement on it for good.
    static bool isDamagedFileError(int64_t code);
    // Moves a damaged database file to the same name ending in ".damaged" (replacing an older one), where it can
    // still be looked at, so that a fresh file can take its place. Its journal needs no move: SQLite has played or
    // dropped it before it finds the file damaged. Any app database file, not only the shared one.
    static void moveDamagedFileAside(const std::string& path);

protected:
    NUV_FMDBDataBase() = default;
};
