#pragma once

// The skin keys the app's code passes, by where they are looked up; the day and night skins must hold them all.
namespace skincatalogue {

// Style profiles, section "color".
const char* const kProfileColorKeys[] = {
    "AlertView_Color_FirstButtSelTitle", "AlertView_Color_NewButtSelTitle", "AlertView_Color_SecondButtNolTitle",
    "AlertView_Color_ThirdButtNolTitle", "AlertView_Color_TopViewBackgroud", "Base_Normal_Background_Color",
    "FSKLine_BackColor_HorSegmentNor", "FSKLine_BackColor_NewsListTable", "FSKLine_Background_Color",
    "FSKLine_Color_AreaSegment_line", "FSKLine_Color_AreaSegmentBg_Nor", "FSKLine_Color_AreaSegmentBg_Sel",
    "FSKLine_Color_AreaSegmentFontNor", "FSKLine_Color_AreaSegmentFontSel", "FSKLine_Color_AreaSegmentNor",
    "FSKLine_Color_AreaSegmentSel", "FSKLine_Color_CustomKLine1", "FSKLine_Color_CustomKLine2",
    "FSKLine_Color_CustomKLine3", "FSKLine_Color_CustomKLine4", "FSKLine_Color_CustomKLine5",
    "FSKLine_Color_FQButtonNor_Color", "FSKLine_Color_FQSegmentSel", "FSKLine_Color_FSBackArea",
    "FSKLine_Color_FSCJJGLine", "FSKLine_Color_FSHorCrossLine", "FSKLine_Color_FSHorMiddLine",
    "FSKLine_Color_FSPJJGLine", "FSKLine_Color_FSTableLine", "FSKLine_Color_KLineDateColor",
    "FSKLine_Color_KLineMA30", "FSKLine_Color_KLineMA5", "FSKLine_Color_KLineTableLine",
    "FSKLine_Color_SettingButton_Back", "FSKLine_Color_SettingButton_Title", "FSKLine_crossNum_Color",
    "FSKLine_Detail_FQ_Back_Color_Nor", "FSKLine_Detail_FQ_Back_Color_Sel", "FSKLine_Detail_FQ_Title_Color_Nor",
    "FSKLine_Detail_FQ_Title_Color_Sel", "FSKLine_Detail_topViewTitleColor", "FSKLine_FontColor_BuySellCount",
    "FSKLine_FontColor_BuySellTitle", "FSKLine_FontColor_HorGPName", "FSKLine_FontColor_HorTitleName",
    "FSKLine_FontColor_LineViewColor", "FSKLine_FontColor_NavBarTitleDetail", "FSKLine_FontColor_NavBarTitleUp",
    "FSKLine_FontColor_TopViewBackgroundColor", "FSKLine_FontColor_ZiDuanTitle", "FSKLine_FontColor_ZiDuanValue",
    "FSKLine_ZhiBiao_FontColor", "FSKLine_ZhiBiaoColor_BackGround", "FSKLine_ZhiBiaoColor_Nor",
    "FSKLine_ZhiBiaoColor_Sel", "FSNews_BackColor_ListViewBack", "Gen_Label_Text_level2", "HangQing_All_Line_Color",
    "HangQing_BackColor_ListTable", "HangQing_BackColor_ListTableCell", "HangQing_BackColor_Suspend",
    "HangQing_background_color", "HangQing_BK_FontColor_BKName", "HangQing_Color_CollectionBackground",
    "HangQing_Color_DetailSepAratorLineColor", "HangQing_Color_GGTEDuBackground", "HangQing_Color_GZ_Code",
    "HangQing_Color_GZ_Name", "HangQing_Color_HeaderViewBack", "HangQing_Color_HSBackground",
    "HangQing_Color_KLineGreen", "HangQing_Color_KLineRed", "HangQing_Color_KLineTechGray",
    "HangQing_Color_ListTableHeaderBack", "HangQing_Color_ListTableHeaderMark_Global",
    "HangQing_Color_ListTableHeaderTitle", "HangQing_Color_ListTableSeparator",
    "HangQing_Color_SegmentControlBottomLine", "HangQing_Color_SeparatorLine", "HangQing_Color_ZDBackNormal",
    "HangQing_Color_ZDZDown", "HangQing_Color_ZDZNormal", "HangQing_Color_ZDZUp", "HangQing_Detail_GrayViewColor",
    "HangQing_Detail_Hor_fbTitle_NorColor", "HangQing_Detail_Hor_fbTitle_SelColor",
    "HangQing_Detail_KlineCorssBackground_Color", "HangQing_Detail_KlineFenShiData_color",
    "HangQing_Detail_KlineFenShiData_color_high", "HangQing_Detail_KlineFenShiData_color_low",
    "HangQing_Detail_KlineFenShiData_color_middle", "HangQing_DPZS_Cell_Border_Color",
    "HangQing_FontColor_HeaderCollection", "HangQing_FontColor_ListTableListCode",
    "HangQing_FontColor_ListTableListName", "HangQing_FontColor_SegmentNor", "HangQing_FontColor_SegmentSel",
    "HangQing_FontColor_StockInfoToolBar", "HangQing_FontColor_StockInfoToolBar_buy",
    "HangQing_FontColor_StockInfoToolBar_sell", "HangQing_FontColor_StockInfoToolBar_titleColor",
    "HangQing_FontColor_Suspend", "HangQing_FontColor_TableListCodeName", "HangQing_fqBottomLine_Color",
    "HangQing_GGT_Head_Title_color", "HangQing_Global_FontColor_MCDM", "HangQing_Hor_backgroun_Color",
    "HangQing_HS_Cell_backgrounBottom_Color", "HangQing_HS_Cell_background_Color",
    "HangQing_HS_Cell_backgrounTop_Color", "HangQing_HS_Cell_Line_Color", "HangQing_HS_FontColor_HangYeName",
    "HangQing_HS_FontColor_RMHYName", "HangQing_HS_FontColor_ZhiShu", "HangQing_HS_TopView_backColor",
    "HangQing_InfoBottomLine_Color", "HangQing_Line_BottomDataColor", "HangQing_Line_BottomDataColor_time",
    "HangQing_NationalDebt_SegmentTitle_NorColor", "HangQing_NationalDebt_StockName_Color",
    "HangQing_Other_GZCodeColor", "HangQing_Other_GZIncomeColor", "HangQing_SegBackColor_Nol",
    "HangQing_SegBackColor_Sel", "Hangqing_StockInfo_NP_color", "Hangqing_StockInfo_WP_color",
    "HangQing_XinGu_NumName", "HangQing_Zixuan_edit_ListCell", "Hangqing_Zixuan_Editor_title",
    "hangqing_zixuan_empty_content", "HangQing_ZiXuan_messageBack_Color", "HangQing_ZiXuan_messageTitleColor",
    "Hangqing_Zixuan_synchView", "HangQing_Zixuangu_editBack_color", "HangQing_ZX_HeadMenu_backgroun_Color",
    "HangQing_ZX_list_clearColor", "HangQing_ZX_Tableview_backgroun_Color", "HangQing_ZX_Zf_title_Color",
    "HangQingStockList_viewBackground", "HomeMenu_Color_Separator", "KeyBoard_Color_CancleButt",
    "KeyBoard_FontColor_Search", "Me_MessageCenter_delete", "NavigationBar_Color_Background",
    "NavigationBar_Color_HQBackground", "NavigationBar_Color_HQFSKlineVer", "NavigationBar_Detail_Color",
    "NavigationBar_FontColor_LeftRightTitle", "NavigationBar_Title_Color", "NavTitleSeg_Color_NorBack",
    "NavTitleSeg_Color_NorText", "NavTitleSeg_Color_SelBack", "NavTitleSeg_Color_SelText",
    "NavTitleSeg_Color_SideLine", "News_Color_ListCellBack", "News_Color_ListCellSeparator",
    "News_Content_Text_Color_No_Read", "News_Content_Text_Color_Read", "News_empty_content_color",
    "News_FontColor_ListCellMore", "News_FontColor_ListCellTime", "News_FontColor_ListCellTitle",
    "News_FS_Time_Text_Color", "News_List_SeparatorLine_Color", "News_SegmentFontColor_Nor",
    "News_SegmentFontColor_Sel", "News_View_Background_Color", "Regist_YZM_Button_Back_Color",
    "Regist_YZM_Button_Title_Color", "Register_FontColor_DidInput", "UQ_hangqing_zixuan_topview_bg",
    "XinGu_GenWoXueDaXin_Color", "XinGu_ShadowColor", "ZiXuan_Color_ButtonSepe", "ZiXuan_FontColor_ButtTiltle",
};

// Style profiles, section "image".
const char* const kProfileImageKeys[] = {
    "Alert_action_deleteBtn", "Alert_bottom_deleteBtn", "hangqing_detailHor_back", "hangqing_market_hs_imageMore",
    "hangqing_toolBar_DeleteZiXuan", "hangqing_toolBar_More", "hangqing_toolBar_Share", "hangqing_zixuan_empty_top",
    "hangqing_zixuan_title_delete", "hangqing_zixuangu_bottom_right", "hangqing_zixuangu_delet",
    "hangqing_zixuangu_dingzhi", "hangqing_zixuangu_editor_nol", "hangqing_zixuangu_editor_select",
    "hangqing_zixuangu_wdzc", "hangqing_zixuangu_zxxw", "listTitleSort_Down", "listTitleSort_Nor", "listTitleSort_Up",
    "News_empty_content", "news_navigationBar_more", "phone_image", "verifycode_image",
};

// Numbered tables, read as colours.
const char* const kTableColorKeys[] = {
    "AlertView_Color_ContentText", "AlertView_Color_NewBreakLine", "AlertView_Color_NewButtSelTitle",
    "AlertView_FontColor_Text", "AlertView_FontColor_Text_New", "AlertView_FontColor_Title",
    "AutoAlert_BackColor_iToast", "AutoAlert_FontColor_iToast", "BaseNavigationBarTitleColor",
    "F10_BackColor_ListCell", "F10_Color_HeaderSepe", "F10_FontColor_Header", "F10_FontColor_ListCell",
    "FSKLine_Color_FSHorViewColseButt", "FSKLine_Color_FSJJColor", "Gen_Label_Text_level1", "Gen_Label_Text_level2",
    "Gen_Label_Text_level3", "General_Seperator", "General_View_BG_Color", "HangQing_BackColor_ListTable",
    "HangQing_BackColor_Suspend", "HangQing_Color_HSBackground", "HangQing_Color_KLineRed",
    "HangQing_Color_KLineTechWhite", "HangQing_Color_ListMarkHGT", "HangQing_Color_ListMarkHK",
    "HangQing_Color_ListMarkR", "HangQing_Color_ListMarkSGT", "HangQing_Color_ListMarkUS",
    "HangQing_Color_StockInfoToolBar", "HangQing_Color_ZDZDown", "HangQing_Color_ZDZUp",
    "HangQing_FontColor_ListMark", "HangQing_FontColor_SegmentNor", "HangQing_FontColor_SegmentSel",
    "HangQing_FontColor_StockInfoToolBar", "Hangqing_GGT_headDate", "HangQing_SegBackColor_Nol",
    "Hangqing_SettingMA_NavigationColor", "Hangqing_zixun_backgroundColor", "Home_Notice_View_Backgroud",
    "Home_Shawdow_Color", "HomeMenu_Color_Background", "HomeMenu_Color_BlankViewSeparator",
    "HomeMenu_Color_PageCurrent", "HomeMenu_Color_PageNomal", "HomeMenu_Color_Separator", "HomeMenu_FontColor_Menu",
    "HomeMenu_FontColor_Menu_HOLV", "HomeNav_Color_ButtonBackground", "HomeNav_Color_MiddSeach",
    "HomeNav_TextColor_Downed", "HomeRollZiXun_Color_Title", "HomeZDY_BackColor_Menu", "HomeZDY_Color_EidtAddBack",
    "HomeZDY_Color_EidtNoAddBack", "HomeZDY_Color_EidtTitle", "HomeZiXun_Color_TitleBackground",
    "HQ_Color_ShareBarLineColor", "HQ_Home_Color_SeparatorLine", "KeyBoard_Color_TableAdd", "KeyBoard_FontColor_Code",
    "KeyBoard_FontColor_Name", "KeyBoard_TintColor_Text", "Lanlan_View_Background", "Me_Color_Cell_Table",
    "Me_Color_Count_DisInfoArea", "Me_Color_DisInfoAreaLine", "Me_Color_FeedBack_TextViewBackground",
    "Me_Color_FontColor_DisInfo_Login", "Me_Color_FontColor_Table", "Me_Color_FontColor_Table_Detail",
    "Me_Color_FuncList_TableView", "Me_Color_SysSet_KlineCustom_FootViewFont",
    "Me_Color_SysSet_SwiteSite_backView_color", "Me_Color_SysSet_SwiteSite_buttBack",
    "Me_Color_SysSet_SwiteSite_ButtFont", "Me_Color_SysSet_SwiteSite_speedButtBack",
    "Me_Color_SysSet_SwiteSite_TableBack", "Me_Color_SysSet_SwiteSite_TableCellFont",
    "Me_Color_SystemSetting_Section_Table", "Me_Color_SystemSetting_Slider_MoveBar",
    "Me_Color_SystemSetting_Slider_TintColor", "Me_Color_SystemSetting_Slider_TintNColor",
    "Me_FontColor_DisInfoAreaCar", "Me_FontColor_DisInfoAreaNum", "Me_FontColor_FeedBack_Left",
    "Me_FontColor_FeedBack_Right", "Me_FontColor_FeedBack_SendButt", "Me_FontColor_FeedBack_TextViewInput",
    "Me_FontColor_FeedBack_TextViewPlaceholder", "Me_FontColor_FeedBack_Time", "Me_MessageDetail_contentColor",
    "Me_MessageDetail_sourceColor", "Me_MessageDetail_titleColor", "MeFeedBack_BackColor_BottInput",
    "NavigationBar_Color_Background", "NavigationBar_Color_JYBackground", "NavigationBar_Color_JYTitleColor",
    "NavigationBar_Color_LeftBack", "NavigationBar_Color_SwithBackground", "NavigationBar_FontColor_LeftRightTitle",
    "NavigationBar_FontColor_Title", "NavTitleSeg_Color_SideLine", "News_Color_AllDayCellSeparator",
    "News_Color_AllDayVerticalLine", "News_Color_ListCellSeparator", "News_Color_MiddleLine",
    "News_FontColor_DetailText", "News_FontColor_DetailTime", "News_FontColor_DetailTitle",
    "News_FontColor_ListCellRead", "News_FontColor_ListCellTime", "News_FontColor_ListCellTitle",
    "News_SegBackColor_Nol", "News_SegmentFontColor_Sel", "News_Table_Text_Time", "News_Table_Text_Time_read",
    "News_Table_Text_Title", "News_Table_Text_Title_read", "News_TZRL_modelName_Color",
    "News_TZRL_stockCodeValue_Color", "Register_BackColor_getYZMButt", "Register_BackColor_registerButt",
    "Register_BackColor_registerButtNol", "Register_BackColor_registerholder", "Register_Color_MarkImg",
    "Register_Color_YZMBorder", "Register_FontColor_DidInput", "Register_FontColor_getYZMButt",
    "Register_FontColor_registerButt", "Register_FontColor_YSZCButt_Select",
    "Register_FontColor_YSZCButt_SelectBackgroud", "StatusbarTips_BackColor_Label", "StatusbarTips_FontColor_Label",
    "TabBar_Color_Background", "TabBar_Color_BarLine", "TabBar_Color_NolText", "TabBar_Color_SelectText",
    "TextView_Color_TextBack", "TextView_Input_color", "YuJing_Color_FontColor_DisInfo",
    "YuJing_Color_WarnListCell_Background", "YuJing_SwitchTintColor",
};

// Numbered tables, read as colour texts (to recolour SVG icons).
const char* const kTableColorTextKeys[] = {
    "HangQing_Color_ListTableHeaderMark", "HomeNav_Color_ButtonBackground", "HomeNav_Color_RightOnline",
    "Me_Color_FuncList_TableImageView", "Me_SystemSetting_Slider_Color", "YuJing_Color_WarnList_Note",
    "ZiXuan_Color_SycArrow",
};

// Numbered tables, font names.
const char* const kTableFontNameKeys[] = {
    "FontName_Eight", "FontName_Four", "FontName_Seven", "FontName_Six", "FontName_Three", "FontName_Two",
    "NavTitleSeg_FontName_Text",
};

// Numbered tables, font sizes.
const char* const kTableFontSizeKeys[] = {
    "FontSize_10", "FontSize_11", "FontSize_12", "FontSize_13", "FontSize_22", "FontSize_26", "FontSize_4",
    "FontSize_5", "FontSize_6", "FontSize_7", "FontSize_8", "FontSize_9", "FSKLine_FontSize_FSHorViewTop",
    "FSKLine_FontSize_FSHorViewTopBot", "FSKLine_FontSize_Segment", "HangQing_FontSize_Segment",
    "NavigationBar_FontSize_LeftRightTitle", "ZiXuan_FontSize_ZiTi",
};

} // namespace skincatalogue
