#pragma once

#include "f10/charts/ShapeView.h"

// A view drawn by a shape layer: one column of the column chart.
class ColumnShapeView : public ShapeView {
    APP_OBJECT(ColumnShapeView, ShapeView)

protected:
    ColumnShapeView() = default;
};
