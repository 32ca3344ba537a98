#pragma once

#include <memory>
#include <vector>

class NUV_MALineSetModel;

// The chart settings kept in the user defaults.
class NUV_SystemSetManager {
public:
    // The chart screens offer the price-adjustment choice and the moving-average settings.
    static bool bSupportFSKLineFQ();
    static bool bSupportKLineMLineSet();
    // The five moving-average settings in setting order, from "customMALineNum0..4" and "customMALineisOpen0..4".
    // When none is stored yet, the defaults 5, 10, 20, 40 and 60 (the first three open) are stored first.
    static std::vector<std::shared_ptr<NUV_MALineSetModel>> getMALineSetArray();
    // Stores up to five settings in setting order: the periods, and the open flags as the texts "YES" and "NO".
    static void setMALineSetArray(const std::vector<std::shared_ptr<NUV_MALineSetModel>>& settings);
};
