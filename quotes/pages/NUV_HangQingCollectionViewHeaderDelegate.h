#pragma once

class NUV_HangQingCollectionViewHeader;

// What a market page hears from its section headers; the page finds the section by the header's tag.
class NUV_HangQingCollectionViewHeaderDelegate {
public:
    virtual ~NUV_HangQingCollectionViewHeaderDelegate() = default;

    // The header was tapped (its open state has already flipped).
    virtual void NUV_HangQingCollectionViewHeaderDidTouch(NUV_HangQingCollectionViewHeader& header) = 0;
    // Its "more" button was tapped.
    virtual void NUV_HangQingCollectionViewHeaderButtonDidTouch(NUV_HangQingCollectionViewHeader& header) = 0;
};
