#pragma once

#include <string>

namespace testsupport {

// A fresh app home in a temporary folder for as long as it lives; the previous home comes back after.
// Every test already runs in one (TestMain); make another to test a second installation.
class TempAppHome {
public:
    TempAppHome();
    ~TempAppHome();
    TempAppHome(const TempAppHome&) = delete;
    TempAppHome& operator=(const TempAppHome&) = delete;

    const std::string& path() const { return path_; }
    // The same home seen by a new launch: shared stores read their files anew.
    void relaunch() const;

private:
    std::string path_;
    std::string previous_;
};

// A new empty temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace testsupport
