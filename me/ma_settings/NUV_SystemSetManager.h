#pragma once

#include <memory>
#include <string>
#include <vector>

class NUV_MALineSetModel;
class NUV_fuquanSetModel;

// One skin the skin choosers offer, used by its position in the list.
struct NUV_SkinEntry {
    std::string skinName;
    std::string skinKey;
};

// The chart settings kept in the user defaults.
class NUV_SystemSetManager {
public:
    // The chart screens offer the price-adjustment choice and the moving-average settings.
    static bool bSupportFSKLineFQ();
    static bool bSupportKLineMLineSet();
    // The five moving-average settings in setting order, from "customMALineNum0..4" and "customMALineisOpen0..4".
    // When none is stored yet, the defaults 5, 10, 20, 40 and 60 (the first three open) are stored first.
    static std::vector<std::shared_ptr<NUV_MALineSetModel>> getMALineSetArray();
    // How an editor stores the open flags: the texts "YES" and "NO", or booleans. The reading above takes either.
    enum class FlagForm { Texts, Booleans };
    // Stores up to five settings in setting order, the periods as texts and the open flags in the given form, and
    // writes them to disk.
    static void setMALineSetArray(const std::vector<std::shared_ptr<NUV_MALineSetModel>>& settings,
                                  FlagForm flags = FlagForm::Texts);
    // The three price-adjustment modes (none, forward, backward) from "fuQuanisOpen0..2", and the chosen one made
    // the current choice of the chart screens (the highest when several are on). When none is on, mode 0 is
    // stored as the chosen one first.
    static std::vector<std::shared_ptr<NUV_fuquanSetModel>> getFuquanSetArray();
    // The two skins the skin choosers list: the plain and the edition's wording of the same text. The choosers go by
    // position; both keys are "0".
    static std::vector<NUV_SkinEntry> getSkinArray();
};
