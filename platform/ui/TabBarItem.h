#pragma once

#include "platform/ui/BarItem.h"

namespace platform::ui {

// A tab's entry in the tab bar: title and image (from the bar item), the image shown while selected, a badge text,
// and the title's shift. Title attributes not set on an item come from TabBarItem::appearance(), where the app sets
// them for every tab at once.
class TabBarItem : public BarItem {
    APP_OBJECT(TabBarItem, BarItem, "UITabBarItem")

public:
    // The shared defaults of every tab bar item (title attributes per state), for the launch.
    static TabBarItem& appearance();

    // The image while selected; the plain image when none is set.
    std::shared_ptr<Image> selectedImage() const;
    void setSelectedImage(const std::shared_ptr<Image>& image);
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::optional<std::string>& badge);
    const Offset& titlePositionAdjustment() const { return titlePositionAdjustment_; }
    void setTitlePositionAdjustment(const Offset& offset);

    std::shared_ptr<const TextAttributes> titleTextAttributesForState(unsigned state) const override;

protected:
    TabBarItem() = default;
    // create(): an empty item; create(title, image, selectedImage); create(title, image, tag).
    using BarItem::init;
    void init(const std::optional<std::string>& title, const std::shared_ptr<Image>& image,
              const std::shared_ptr<Image>& selectedImage = nullptr);
    void init(const std::optional<std::string>& title, const std::shared_ptr<Image>& image, int64_t tag);

private:
    std::shared_ptr<Image> selectedImage_;
    std::optional<std::string> badgeValue_;
    Offset titlePositionAdjustment_;
};

} // namespace platform::ui
