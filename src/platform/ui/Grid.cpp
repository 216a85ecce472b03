/*
 * Keeps the cell size and the fill direction, and turns a child's index into a cell rectangle. One
 * of m_Columns and m_Rows is above 0 and the other is 0, which is how CellRect knows the
 * direction; both setters keep this true by raising counts below 1 to 1 and zeroing the other.
 */
#include "platform/ui/Grid.h"

#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetSettings.h"

namespace mg {

void Grid::Configure(const Properties& props)
{
    CheckKeys(props, {"cellSize", "columns", "rows", "keepInactive"});
    m_CellSize = props.Vec2("cellSize", m_CellSize);
    if (props.Has("columns") && props.Has("rows"))
        props.Error("give 'columns' or 'rows', not both");
    for (const char* key : {"columns", "rows"}) {
        if (!props.Has(key))
            continue;
        const int n = props.Int(key, 1);
        if (n < 1)
            props.Error(std::string("'") + key + "' must be at least 1");
        std::string_view(key) == "columns" ? SetColumns(n) : SetRows(n);
        break;
    }
    m_KeepInactive = props.Bool("keepInactive", m_KeepInactive);
}

void Grid::Awake() { m_Ui = Require<UiSystem>(); }

void Grid::SetColumns(int columns)
{
    m_Columns = columns > 0 ? columns : 1;
    m_Rows = 0;
}

void Grid::SetRows(int rows)
{
    m_Rows = rows > 0 ? rows : 1;
    m_Columns = 0;
}

void Grid::Reposition()
{
    // m_Ui is null until Awake has run, and a call before that does nothing.
    if (m_Ui)
        m_Ui->Refresh();
}

CanvasRect Grid::CellRect(const CanvasRect& grid, int index, glm::vec2 scale) const
{
    int col = 0, row = 0;
    // With 3 rows, index 7 is row 1, column 2; with 3 columns it is row 2, column 1. In the second
    // case, 100 by 100 cells at scale 0.5 put it 50 right of and 100 below the grid's corner.
    if (m_Rows > 0) {
        row = index % m_Rows;
        col = index / m_Rows;
    } else {
        const int columns = m_Columns > 0 ? m_Columns : 1;
        col = index % columns;
        row = index / columns;
    }
    const glm::vec2 cell = m_CellSize * scale;
    return {grid.x + float(col) * cell.x, grid.y + float(row) * cell.y, cell.x, cell.y};
}

}  // namespace mg
