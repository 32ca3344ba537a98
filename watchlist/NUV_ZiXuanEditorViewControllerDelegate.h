#pragma once

// What the watch-list editor tells the screen that opened it. The one method is optional: the editor calls it only
// when the delegate says it implements it, and otherwise stays open on confirm.
class NUV_ZiXuanEditorViewControllerDelegate {
public:
    virtual ~NUV_ZiXuanEditorViewControllerDelegate() = default;

    virtual bool respondsToZiXuanEditorComplete() const { return false; }
    // The user confirmed; the flag tells whether the editor's rows had loaded by then.
    virtual void ziXuanEditorComplete(bool bLoadZiXuanFinish) { (void)bLoadZiXuanFinish; }
};
