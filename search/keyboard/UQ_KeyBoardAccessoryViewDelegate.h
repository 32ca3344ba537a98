#pragma once

#include <cstdint>

class UQ_KeyBoardAccessoryView;

// What the bar above the input keyboard reports; every method optional.
class UQ_KeyBoardAccessoryViewDelegate {
public:
    virtual ~UQ_KeyBoardAccessoryViewDelegate() = default;
    virtual void keyboarAccessoryView(UQ_KeyBoardAccessoryView& /*view*/, int64_t /*index*/) {}
    virtual void keyboardViewEndEdit() {}
};
