#pragma once

#include "shell/NUV_BaseViewController.h"
#include "shell/PushMessageScreen.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class AttributedString;
}
namespace platform::ui {
class Label;
class TextView;
} // namespace platform::ui

// One message in full: its title, the fixed source line, its publication time and its HTML body shown as styled
// text. The body comes from the server or a push: it is read as a document (paragraphs, line breaks, bold,
// links, pixel font sizes) and never run or fetched from. The opener sets the texts, then setSourceContent.
// Main thread only.
class UQ_MeMessageDetailViewController : public NUV_BaseViewController, public PushMessageScreen {
    APP_OBJECT(UQ_MeMessageDetailViewController, NUV_BaseViewController)

public:
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(const std::string& title) { titleStr_ = title; }
    const std::string& contentStr() const { return contentStr_; }
    void setContentStr(const std::string& content) { contentStr_ = content; }
    const std::optional<std::string>& timeStr() const { return timeStr_; }
    void setTimeStr(const std::optional<std::string>& time) { timeStr_ = time; }

    // What the router sets for a pushed message.
    void setTitleText(const std::string& title) override { setTitleStr(title); }
    void setContentText(const std::string& content) override { setContentStr(content); }
    void setTimeText(const std::string& time) override { setTimeStr(time); }
    // Fills the four views from the texts; the views are made on first use, so it may run before the view loads.
    void setSourceContent() override;

    void viewDidLoad() override;
    void setNavigationBar();
    void setUIContent();
    void setAllContentFrame();
    void viewDidLayoutSubviews() override;
    // The skin's colours again after a skin switch.
    void createView(const platform::Rect& frame) override;
    // Nothing, on purpose: the base screen's appearance work does not run for this screen.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<platform::ui::Label>& titleLa();
    const std::shared_ptr<platform::ui::Label>& sourceLa();
    const std::shared_ptr<platform::ui::Label>& timeLa();
    const std::shared_ptr<platform::ui::TextView>& contentTex();

    // "发布时间: " with the first 19 characters of the time, "/" for "-"; a shorter time whole, none left out.
    static std::string publicationTimeText(const std::optional<std::string>& time);
    // The body read as a document at 16 px, every run in the colour.
    static platform::AttributedString bodyText(const std::string& html, const platform::Color& colour);

protected:
    UQ_MeMessageDetailViewController() = default;

private:
    void applyColours();

    std::string titleStr_;
    std::string contentStr_;
    std::optional<std::string> timeStr_;
    std::shared_ptr<platform::ui::Label> navigationTitle_;
    std::shared_ptr<platform::ui::Label> titleLa_;
    std::shared_ptr<platform::ui::Label> sourceLa_;
    std::shared_ptr<platform::ui::Label> timeLa_;
    std::shared_ptr<platform::ui::TextView> contentTex_;
};
