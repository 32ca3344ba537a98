#pragma once

#include <string>

class NUV_TagHeaderView;

// What a grid's title bar in the collection-view channel editor tells its owner: its edit button was tapped, with
// the title the button showed.
class NUV_TagHeaderDelegate {
public:
    virtual ~NUV_TagHeaderDelegate() = default;
    virtual void tagHeaderView(NUV_TagHeaderView& headerView, const std::string& clickedButtonTitle) = 0;
};
