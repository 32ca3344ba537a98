#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// The installed face that draws a font: a fontconfig family list (first match wins, later ones fill in missing
// characters), a CSS-style weight (100–900) and slant.
struct FontFace {
    std::string families;
    int weight = 400;
    bool italic = false;

    bool operator==(const FontFace&) const = default;
};

// A font: a name the app knows (the phone system's font names), its family, a point size and the installed
// face that draws it. Fonts come only from the font registry, so a name it does not know gives no font, as
// on the phone system; callers fall back explicitly (usually to the system font).
class Font {
public:
    static constexpr double kSystemFontSize = 17; // the phone system's default text size

    // The font of that name (PostScript-style, such as "PingFangSC-Regular", or a family name for its regular
    // face) at the size; nothing for a name the registry does not know.
    static std::optional<Font> named(const std::string& name, double size);
    // A member of the family with the traits, as a font descriptor picks it: the exact traits when the family has
    // them, else the closest member; nothing for an unknown family.
    static std::optional<Font> fromFamily(const std::string& family, bool bold, bool italic, double size);
    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    static double systemFontSize() { return kSystemFontSize; }

    const std::string& name() const { return identity_->name; }
    const std::string& familyName() const { return identity_->family; }
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    const FontFace& face() const { return identity_->face; }
    Font withSize(double size) const;

    // Vertical metrics from the installed text measurer (the descender is negative, below the baseline).
    double ascender() const;
    double descender() const;
    double leading() const;
    double lineHeight() const;
    double capHeight() const;
    double xHeight() const;

    bool operator==(const Font& o) const {
        return size_ == o.size_ && bold_ == o.bold_ && italic_ == o.italic_ &&
               (identity_ == o.identity_ || *identity_ == *o.identity_);
    }

    // Passkey (see Clock.h): fonts are made by the registry, from the faces it knows.
    class FontRegistryKey {
        friend class FontRegistry;
        FontRegistryKey() = default;
    };
    Font(FontRegistryKey, std::string name, std::string family, double size, bool bold, bool italic, FontFace face)
        : identity_(std::make_shared<const Identity>(Identity{std::move(name), std::move(family), std::move(face)})),
          size_(size), bold_(bold), italic_(italic) {}

private:
    // The names and the face never change once made and are shared between copies: attributed text copies a
    // font into every run.
    struct Identity {
        std::string name;
        std::string family;
        FontFace face;
        bool operator==(const Identity&) const = default;
    };
    std::shared_ptr<const Identity> identity_;
    double size_ = 0;
    bool bold_ = false;
    bool italic_ = false;
};

} // namespace platform
