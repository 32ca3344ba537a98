// What the watch-list's screens take from the resources: every skin colour and image they name resolves in both
// styles, and every text they look up has its wording in both languages.

#include "foundation/NUV_LocalizedText.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WatchListResources = testsupport::WidgetFixture;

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

const char* const kTextKeys[] = {
    "ZX_SynchZX_Title",
    "ZX_HadSynchZX_Title",
    "ZX_HadSynchZX_Title2",
    "HQ_ZiXuanGu_ListTitle_ZiXuanXinWen",
    "HQ_ZiXuanGu_ListTitle_WoDeZiChan",
    "HQ_ZiXuanGu_HeadCustomTopTitle",
    "HQ_ZiXuanGu_HeadCustomBottomTitle",
    "home_ShortcutMenu_Tip",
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

TEST_F(WatchListResources, EachColourAndImageResolvesInTheDayAndTheNightStyle) {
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

TEST_F(WatchListResources, EachTextHasItsWordingInBothLanguages) {
    for (const char* language : {"zh-Hans", "zh-Hant"}) {
        SCOPED_TRACE(language);
        NUV_LanguageManager::setUserlanguage(language);
        for (const char* key : kTextKeys) {
            const std::string text = NUV_LocalizedText(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text, key) << key;
        }
    }
    EXPECT_EQ(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_ZiXuanXinWen"), "自選新聞");
}
