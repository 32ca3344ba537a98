#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NFloat;
class NUV_AlertView;
class NUV_AlertViewDelegate;
class UQ_SkinCollector;
namespace platform {
class Image;
namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class TextFieldDelegate;
class View;
} // namespace ui
} // namespace platform

// What the toolbox's buttons call on touch-up-inside.
class ButtonActionTarget {
public:
    virtual ~ButtonActionTarget() = default;
    virtual void buttonAction(platform::ui::Button& sender) = 0;
};

// The shared toolbox: stateless class methods that screens of every subsystem call. The members are grouped
// by concern, one source file per group (NUV_PublicMethod+<Group>.cpp).
class NUV_PublicMethod {
public:
    NUV_PublicMethod() = delete;

    // --- Trading time and market rules ---
    // The device's local time is taken as market time (no holidays, no zone conversion); Monday to Friday only.
    static bool isTradeTime(int64_t marketId);
    // Futures-aware: markets 18 to 21 (and market 0 with goods codes 595/596) by their goods code.
    static bool isTradeTime(int64_t marketId, int64_t goodCode);
    // Price adjustment exists only on the two domestic exchanges, and not for code types 16 and 32.
    static bool isHasFQWithCodeType(int64_t codeType, int64_t marketId);
    // Trade page market number -> quote market id.
    static std::string markIDCorrect(const std::string& tradeMarket);
    // Quote market id -> trade page market number.
    static std::string markIDCorrectToTrade(int64_t marketId, int64_t codeType, const std::string& code);
    // Trade page market number derived from a stock code alone.
    static std::string checkCode(const std::string& code);
    // "HK", "SGT" or "GGT"; nothing for other markets.
    static std::optional<std::string> getStockMarketStringMark(int64_t marketId);
    // The sector key of a main index ("sh#000001", ...), "" for other codes.
    static std::string getBanKuaiCodeWithStockCode(const std::string& code);
    // The localised status text of a status code; "" for an unknown code.
    static std::string getStockStatusStringWithCode(int16_t status, bool suspended);
    // 1, 0 or -1 as NFloat::compare (a null value counts as zero).
    static int64_t getPriceType(const std::shared_ptr<NFloat>& a, const std::shared_ptr<NFloat>& b);

    // --- Dates (the same rules as NUV_Manage's date helpers) ---
    static std::optional<platform::Date> getDateWithString(const std::string& text, const std::string& pattern);
    // The formatted text; nothing for no date.
    static std::optional<std::string> getDateStringWithDate(const std::optional<platform::Date>& date,
                                                            const std::string& pattern);
    static std::string dateStrWithToday();
    static std::string timeFormatWithDate(int64_t date, int64_t time);
    static int64_t timeIntervalDaySinceDate(platform::Date date);
    static int64_t timeIntervalHourSinceDate(platform::Date date);
    static int64_t timeIntervalMinuteSinceDate(platform::Date date);

    // --- Strings and JSON ---
    static std::string httpToHttpsUrl(const std::string& url, const std::string& httpsPort);
    static bool isContainsString(const std::string& text, const std::string& part);
    static std::string deleteLastCharaIfMatch(const std::string& suffix, const std::string& text);
    // The UTF-8 bytes in Base64, then form-encoded (letters, digits and "-._~" stay, a space becomes "+",
    // every other byte "%XX").
    static std::string encodeFirstWithBase64SecondurlEncode(const std::string& text);
    // The reverse; nothing when an escape is malformed or the decoded bytes are not UTF-8.
    static std::optional<std::string> decodeFirstWithurlEncodeSecondBase64(const std::string& text);
    // The pretty-printed JSON text of the dictionary mapping keys[i] to values[i]; "" when the values are not
    // valid JSON or the two lists differ in length.
    static std::string JsonReq(const platform::ValueArray& values, const std::vector<std::string>& keys);
    // The JSON array or object of the data; nothing for empty data, a bare fragment or invalid JSON.
    static std::optional<platform::Value> JsonRes(const platform::Data& data);
    // Pretty-printed JSON data; nothing for no value or one JSON cannot represent.
    static std::optional<platform::Data> jsonToNSData(const std::optional<platform::Value>& object);

    // --- Files and the H5 trade package ---
    // Paths as NUV_FileHandle builds them (the bundle, Documents and Caches).
    static std::string getMainbundlePathWithFileName(const std::string& name);
    static std::string getDocumentPathWithFileName(const std::string& name = "");
    static std::string getCachesPathWithFileName(const std::string& name = "");
    static std::string fullPathForTradeFilesWithFileName(const std::string& name, bool bInDocument);
    // Unpacks the archive into the folder (made when missing), replacing files of the same names; up to six
    // tries to open it and six to unpack it. A refused or damaged archive leaves the folder as it was.
    static bool unzipTradeFileToDocumentWithPath(const std::string& zipPath, const std::string& destination);
    // The same for an archive among the app's resources, into the Documents folder itself.
    static bool tradeHtml5CodeWriteToDocumentWithZipName(const std::string& zipName);
    // "version" ("SVNVERSION") of the package's JSON version file; nothing when missing or not JSON.
    static std::optional<std::string> h5FileVersion(const std::string& path);
    static std::optional<std::string> h5SvnVersion(const std::string& path);

    // --- Network state, opening URLs ---
    // Reads the reachability status (0 none, 1 cellular, 2 Wi-Fi) into the feature switches; NO for none.
    static bool isNetworkEnable();
    static bool netWorkstatusIs2G();
    // Opens the URL when its scheme may be opened.
    static bool openUrlPath(const std::string& url);
    // Opens the URL only when the chat app's scheme "mqq://" can be opened (the view is not used).
    static bool openUrlPath(const std::string& url, const std::shared_ptr<platform::ui::View>& superView);
    // "<scheme>://" for the scheme, or for the app's own scheme from the settings when nothing is given.
    static bool openSchemeUrl(const std::optional<std::string>& scheme);
    // "tel://" + number, for a number of digits and "+" only; anything else is not dialled.
    static void openTelphone(const std::string& number);
    // The signed-in identifier when watch-list cloud sync is on; nothing otherwise.
    static std::optional<std::string> getZiXuanSynchronousId();
    static void setStatusBarBackgroundColor(const platform::Color& color);

    // --- Quote texts and rise/fall colours ---
    // A quote text, or an NFloat given by its toString text (its toStringFormat text where bFormat is YES);
    // a missing value counts as the empty text. "+" goes in front of a value above zero only; negative values
    // keep their own "-".
    static std::string stringFormatPrefix(const std::string& text);
    static std::string stringFormatPrefix(const std::shared_ptr<NFloat>& value);
    static std::string stringFormatPrefixAndPercent(const std::string& text);
    static std::string stringFormatPrefixAndPercent(const std::shared_ptr<NFloat>& value);
    static std::string stringByAppendingPercent(const std::string& text);
    static std::string stringByAppendingPercent(const std::shared_ptr<NFloat>& value);
    // With bFormat YES a "--" text comes back as it is (no sign, no percent).
    static std::string stringFormatPrefix(const std::string& text, bool bFormat);
    static std::string stringFormatPrefix(const std::shared_ptr<NFloat>& value, bool bFormat);
    static std::string stringFormatPrefixAndPercent(const std::string& text, bool bFormat);
    static std::string stringFormatPrefixAndPercent(const std::shared_ptr<NFloat>& value, bool bFormat);
    static std::string stringByAppendingPercent(const std::string& text, bool bFormat);
    static std::string stringByAppendingPercent(const std::shared_ptr<NFloat>& value, bool bFormat);
    static std::string NFLoatToStringWithFormat(bool bFormat, const std::shared_ptr<NFloat>& value);

    // The same rules as NUV_Manage's placeholder helpers.
    static std::string changeNullStringToEmpty(const std::optional<std::string>& text);
    static std::string checkStringToTwoHorizontalLine(const std::optional<std::string>& text);
    // Nothing for the null value (a JSON null), else the value itself.
    static std::optional<platform::Value> checkStringNSNullString(const std::optional<platform::Value>& object);
    static bool checkObjectNSNull(const std::optional<platform::Value>& object);

    // Collectors of the rise, fall and no-change colours by the sign of the value (of value - base): callers
    // bind them so that the colour follows a style switch.
    static std::shared_ptr<UQ_SkinCollector> getColorWithValueString(const std::optional<std::string>& value);
    static std::shared_ptr<UQ_SkinCollector> getColorWithValueString(const std::optional<std::string>& value,
                                                                     const std::optional<std::string>& base);
    // The chart's rise, fall and no-change colours of the current numbered skin table.
    static std::optional<platform::Color> getKLineColorWithValueString(const std::optional<std::string>& value);
    static std::optional<platform::Color> getKLineColorWithValueString(const std::optional<std::string>& value,
                                                                       const std::optional<std::string>& base);
    // The background of a market tag ("R", "US", "HK", "HGT", "SGT"); nothing for any other tag.
    static std::optional<platform::Color>
    getHangQingListMarkBackColorWithMarkCode(const std::optional<std::string>& markCode);

    // --- Text size, images, colours and corners ---
    // The wrapped size of the text in the font (no zero-size guard for an empty text).
    static platform::Size getFontSize(const std::string& text, platform::Size maxSize,
                                      const std::optional<platform::Font>& font);
    // The same images as NUV_Category's: a 1 x 1 point image of the colour, the image redrawn at 320 x 480 points,
    // the image clipped to the ellipse inset by the margin, and the key window at the screen's scale.
    static std::shared_ptr<platform::Image> imageWithColor(const platform::Color& color);
    static std::shared_ptr<platform::Image> compressImage(const std::shared_ptr<platform::Image>& image);
    static std::shared_ptr<platform::Image> circleImage(const std::shared_ptr<platform::Image>& image, double margin);
    static std::shared_ptr<platform::Image> screenshot();
    // Six hexadecimal digits after trimming, upper-casing and dropping a leading "0X" then "#"; the clear colour
    // for anything else.
    static platform::Color colorWithHexString(const std::string& text, double alpha);
    // Channels from 0 to 255, opaque.
    static platform::Color colorWithRed(double red, double green, double blue);
    // Clips the view to rounded corners, with a 0.5-point border when a colour is given; returns the view.
    static std::shared_ptr<platform::ui::View> setCornerRadius(double radius,
                                                               const std::optional<platform::Color>& borderColor,
                                                               const std::shared_ptr<platform::ui::View>& view);

    // --- View and alert factories ---
    // A label that shrinks its font to fit the width; the clear colour without a background colour.
    static std::shared_ptr<platform::ui::Label> createLable(const platform::Rect& frame, const std::string& text,
                                                            platform::TextAlignment alignment,
                                                            const std::optional<platform::Font>& font,
                                                            const std::optional<platform::Color>& color,
                                                            const std::optional<platform::Color>& backColor);
    // A custom-type button with the named background images of the normal and the selected state; the target's
    // buttonAction runs on touch-up-inside.
    static std::shared_ptr<platform::ui::Button>
    createButton(const platform::Rect& frame, const std::optional<std::string>& noSelectImgName,
                 const std::optional<std::string>& selectImgName, int64_t tag, const std::optional<std::string>& title,
                 const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                 const std::shared_ptr<ButtonActionTarget>& delegate);
    static std::shared_ptr<platform::ui::ImageView> createImageView(const platform::Rect& frame,
                                                                    const std::optional<std::string>& imageName);
    static std::shared_ptr<platform::ui::ImageView>
    createImageViewWithImage(const platform::Rect& frame, const std::shared_ptr<platform::Image>& image);
    // Keyboard type 1006 is the system keyboard, without an accessory bar even when one is asked for. The other
    // types name the stock keyboard, which arrives with the stock keyboard's own work; until then they get the
    // system keyboard too.
    static constexpr int64_t kSystemKeyboardType = 1006;
    static std::shared_ptr<platform::ui::TextField>
    createTextFiled(const platform::Rect& frame, const platform::Font& font, const platform::Color& textColor,
                    platform::TextAlignment alignment, int64_t borderStyle,
                    const std::optional<std::string>& backgroundImgName, int64_t keyBoardType, bool keyBoardAccessory,
                    const std::weak_ptr<platform::ui::TextFieldDelegate>& delegate);
    static void showCustomKeyboard(int64_t type, platform::ui::View& view, const std::shared_ptr<void>& delegate);
    // Shown alerts (alertViewShow has run); the caller adds them to a window. A missing title reads
    // "nuv_WarmTips"; with no button title the left one reads "nuv_OK".
    static std::shared_ptr<NUV_AlertView>
    createAlertViewWithTextView(int64_t unused, const std::string& text, const std::optional<std::string>& title,
                                const std::optional<std::string>& left, const std::optional<std::string>& right,
                                int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // A missing cancel title reads "nuv_OK".
    static std::shared_ptr<NUV_AlertView>
    createALertViewWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& cancel,
                             const std::string& first, const std::string& second, int64_t tag,
                             const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
};
