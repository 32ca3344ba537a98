#pragma once

#include "platform/core/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "shell/TavBaseViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {
class Button;
class CollectionView;
class LongPressGestureRecognizer;
} // namespace platform::ui
class TavShortcutMenuCell;
class TavShortcutMenuCellModel;

class TavShortcutMenuControllerDelegate {
public:
    virtual ~TavShortcutMenuControllerDelegate() = default;
    virtual void columnMenuTagsArr(const platform::ValueArray& tags, const platform::ValueArray& others) = 0;
    virtual void columnMenuDidSelectItem(const platform::Value& item, int64_t index) = 0;
};

// The screen on which the user chooses the home page's shortcuts and their order: the chosen entries (section 0)
// above the ones that may be added (section 1). A tap moves an entry to the other section; a long press drags it
// onto another entry's place in either section. "完成" hands both lists to the delegate and closes; nothing is kept
// here between openings. Presented in its own navigation controller. Main thread only.
class TavShortcutMenuController : public TavBaseViewController,
                                  public platform::ui::CollectionViewDataSource,
                                  public platform::ui::CollectionViewDelegateFlowLayout {
    APP_OBJECT(TavShortcutMenuController, TavBaseViewController)
public:
    using Models = std::vector<std::shared_ptr<TavShortcutMenuCellModel>>;
    static constexpr const char* kTitle = "管理您的功能";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kCellIdentifier = "CollectionViewCell";
    static constexpr const char* kHeaderIdentifier = "HeaderId";
    static constexpr double kLongPressDuration = 0.3;
    static constexpr double kDropDuration = 0.3;

    static std::shared_ptr<TavShortcutMenuController>
    columnMenuWithTagsArrM(const platform::ValueArray& tags, const platform::ValueArray& others,
                           const std::weak_ptr<TavShortcutMenuControllerDelegate>& delegate);

    // Builds the models of both lists and the screen; a screen made by class name gets its lists this way.
    void initWithTagsArrM(const platform::ValueArray& tags, const platform::ValueArray& others,
                          const std::weak_ptr<TavShortcutMenuControllerDelegate>& menuDelegate);

    void viewDidLoad() override;
    void navCloseBtnClick();
    void navItemClickBack(platform::Object* sender) override;
    void updateBlockArr();
    void refreshDeleteButtonsTag();
    void headViewEditBtnClick() {}
    // The close badge takes its entry out of the chosen ones, as a tap on the cell does.
    void closeButtonClick(platform::ui::Button& sender);
    void longPressGesture(platform::ui::LongPressGestureRecognizer& recognizer);

    int64_t numberOfSectionsInCollectionView(platform::ui::CollectionView& collectionView) override;
    int64_t collectionViewNumberOfItemsInSection(platform::ui::CollectionView& collectionView,
                                                 int64_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                         const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView>
    collectionViewViewForSupplementaryElementOfKind(platform::ui::CollectionView& collectionView,
                                                    const std::string& kind,
                                                    const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                                const platform::IndexPath& indexPath) override;
    bool respondsToMoveItem() const override { return true; }
    void collectionViewMoveItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                           const platform::IndexPath& from, const platform::IndexPath& to) override;
    std::optional<platform::Size> collectionViewLayoutSizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             platform::ui::CollectionViewLayout&,
                                                                             const platform::IndexPath&) override;
    std::optional<platform::EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(platform::ui::CollectionView&,
                                                                                   platform::ui::CollectionViewLayout&,
                                                                                   int64_t) override;
    std::optional<double> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                                  platform::ui::CollectionViewLayout&,
                                                                                  int64_t) override;
    std::optional<double>
    collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(platform::ui::CollectionView&,
                                                                 platform::ui::CollectionViewLayout&, int64_t) override;
    std::optional<platform::Size>
    collectionViewLayoutReferenceSizeForHeaderInSection(platform::ui::CollectionView&,
                                                        platform::ui::CollectionViewLayout&, int64_t) override;

    Models& tagsArrM() { return tagsArrM_; }
    Models& otherArrM() { return otherArrM_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<TavShortcutMenuCell>& dragProxy() const { return dragProxy_; }
    std::weak_ptr<TavShortcutMenuControllerDelegate> delegate;

protected:
    TavShortcutMenuController() = default;
    using TavBaseViewController::init;
    void init(const platform::ValueArray& tags, const platform::ValueArray& others,
              const std::weak_ptr<TavShortcutMenuControllerDelegate>& menuDelegate) {
        TavBaseViewController::init();
        initWithTagsArrM(tags, others, menuDelegate);
    }

private:
    void initColumnMenuUI();
    Models& listOf(int64_t section) { return section == 0 ? tagsArrM_ : otherArrM_; }
    void moveToOtherSection(const platform::IndexPath& indexPath, bool report);
    void endDrag();

    Models tagsArrM_;
    Models otherArrM_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<platform::ui::LongPressGestureRecognizer> longPress_;
    std::shared_ptr<TavShortcutMenuCell> dragProxy_;
    std::optional<platform::IndexPath> dragIndexPath_;
    std::optional<platform::IndexPath> targetIndexPath_;
};
