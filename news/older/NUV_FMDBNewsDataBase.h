#pragma once

#include "news/NUV_FMDBDataBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NUV_ZHZiXunData;
class NUV_ZiXunContentRes;

// The older news cache in the shared "FMDataBase.sqlite": one row per older news item ("ZiXunData_Table") and the
// collected items ("KCollectZixun_Table"). Each call opens the file (making the tables when missing) and closes it
// before it returns; a call whose open fails does nothing and answers NO, nothing or empty. Main thread only.
class NUV_FMDBNewsDataBase : public NUV_FMDBDataBase {
public:
    static constexpr const char* kZiXunTable = "ZiXunData_Table";
    static constexpr const char* kCollectTable = "KCollectZixun_Table";

    static bool createTable();
    static bool createCollectZixunTable();

    // Stores the rows whose id is not stored yet (in any category); false when the file cannot be opened.
    static bool insertZiXunDataWithCategoryCode(const std::string& categoryCode,
                                                const std::vector<std::shared_ptr<NUV_ZHZiXunData>>& rows,
                                                bool useTransaction);
    static bool insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime(const std::string& categoryCode,
                                                                            const std::string& titleID,
                                                                            const std::string& title,
                                                                            const std::string& time);
    static std::vector<std::shared_ptr<NUV_ZHZiXunData>>
    selectZHZiXunDataWithCategoryCode(const std::string& categoryCode);
    // Always an item; its fields are empty when the id is not stored.
    static std::shared_ptr<NUV_ZiXunContentRes> selectZiXunDataWithTitleId(const std::string& titleID);
    static bool selectExistWithTitleId(const std::string& titleID);
    static bool selectReadWithTitleId(const std::string& titleID);
    static bool updateZiXunDataWithCategoryCode(const std::string& categoryCode, const std::string& categoryName,
                                                const std::string& titleID, const std::string& title,
                                                const std::string& content, const std::string& source,
                                                const std::string& stockCode, const std::string& shareUrl);
    // Removes the first stored row of the category older than the days; false when none is.
    static bool deleteZiXunDataWithCategoryCode(const std::string& categoryCode, int64_t dayAgo);
    static bool deleteAllDataFromAllTabel();

    static bool insertCollectZiXunID(const NUV_ZiXunContentRes& item);
    static bool deleteCollectZiXunID(const std::string& titleID);
    static bool selectCollectZiXunID(const std::string& titleID);
    // A page of 20: order 0 newest collected first, 1 newest time first, 2 oldest time first.
    static std::vector<std::shared_ptr<NUV_ZHZiXunData>> selectCollectZiXun(int64_t page, int64_t paixuType);
};
