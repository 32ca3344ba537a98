#pragma once

class NUV_BaseNewsListCell;

// Told by a middle timeline row after its fold changed; the list measures its rows again.
class NUV_NewsCellRollDelegate {
public:
    virtual ~NUV_NewsCellRollDelegate() = default;
    virtual void updateCellHeight(NUV_BaseNewsListCell& cell) = 0;
};
