// Every skin colour and image the watch-list's screens name resolves in both styles.

#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace {

using WatchListSkinKeys = testsupport::WidgetFixture;

const char* const kColorKeys[] = {
    "HangQing_BackColor_Suspend",
    "HangQing_Color_ListTableHeaderBack",
    "HangQing_Color_ListTableHeaderTitle",
    "HangQing_Color_ListTableSeparator",
    "HangQing_Color_SeparatorLine",
    "HangQing_Color_ZDBackNormal",
    "HangQing_Color_ZDZDown",
    "HangQing_Color_ZDZNormal",
    "HangQing_Color_ZDZUp",
    "HangQing_FontColor_ListTableListName",
    "HangQing_FontColor_TableListCodeName",
    "HangQing_Global_FontColor_MCDM",
    "HangQing_HS_Cell_Line_Color",
    "HangQing_HS_Cell_backgrounBottom_Color",
    "HangQing_HS_Cell_backgrounTop_Color",
    "HangQing_HS_Cell_background_Color",
    "HangQing_HS_FontColor_ZhiShu",
    "HangQing_ZX_HeadMenu_backgroun_Color",
    "HangQing_ZX_Tableview_backgroun_Color",
    "HangQing_ZX_Zf_title_Color",
    "HangQing_ZX_list_clearColor",
    "HangQing_ZiXuan_messageBack_Color",
    "HangQing_ZiXuan_messageTitleColor",
    "HangQing_Zixuan_edit_ListCell",
    "HangQing_Zixuangu_editBack_color",
    "Hangqing_Zixuan_Editor_title",
    "Hangqing_Zixuan_synchView",
    "NavigationBar_FontColor_LeftRightTitle",
    "UQ_hangqing_zixuan_topview_bg",
    "ZiXuan_Color_ButtonSepe",
    "ZiXuan_FontColor_ButtTiltle",
    "hangqing_zixuan_empty_content",
};

const char* const kImageKeys[] = {
    "hangqing_zixuan_empty_top",
    "hangqing_zixuan_title_delete",
    "hangqing_zixuangu_bottom_right",
    "hangqing_zixuangu_delet",
    "hangqing_zixuangu_dingzhi",
    "hangqing_zixuangu_editor_nol",
    "hangqing_zixuangu_editor_select",
    "hangqing_zixuangu_wdzc",
    "hangqing_zixuangu_zxxw",
    "listTitleSort_Down",
    "listTitleSort_Nor",
    "listTitleSort_Up",
};

} // namespace

TEST_F(WatchListSkinKeys, EachColourAndImageResolvesInTheDayAndTheNightStyle) {
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        for (const char* key : kColorKeys)
            EXPECT_TRUE(UQ_SkinCollector::colorCollector(key)->uq_colorForSkinStyle(style)) << key;
        for (const char* key : kImageKeys) {
            auto image = UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage)
                             ->uq_imageForSkinStyle(style);
            EXPECT_TRUE(image) << key;
        }
        // A key neither skin has resolves to nothing, so each hit above is the skin's own entry.
        EXPECT_FALSE(UQ_SkinCollector::colorCollector("HangQing_ZiXuan_noSuchColor")->uq_colorForSkinStyle(style));
        EXPECT_FALSE(
            UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_zixuan_noSuchImage", UQ_SkinResolverTypeImage)
                ->uq_imageForSkinStyle(style));
    }
}
