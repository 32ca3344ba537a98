#pragma once

#include "platform/ui/CollectionReusableView.h"

// The strip behind a row of a market grid, painted in the colour its attributes carry.
class ECCollectionReusableView : public platform::ui::CollectionReusableView {
    APP_OBJECT(ECCollectionReusableView, platform::ui::CollectionReusableView)

public:
    void applyLayoutAttributes(const platform::ui::CollectionViewLayoutAttributes& attributes) override;

protected:
    ECCollectionReusableView() = default;
};
