#pragma once
// Places its active children in cells, in sibling order: each child is laid out inside its cell as if
// the cell were its parent (a row without a Rect fills the cell). Settings: "cellSize" ([w, h]),
// "columns" (fill rows left to right, N per row) or "rows" (fill columns top to bottom, N per column);
// neither: one column. "keepInactive": hidden children keep their cell.
#include "platform/engine/Component.h"
#include "platform/render/Canvas.h"

#include <glm/vec2.hpp>

namespace mg {

class UiSystem;

class Grid : public Component {
public:
    static constexpr const char* kTypeName = "Grid";
    void Configure(const Properties& props) override;
    void Awake() override;

    glm::vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(glm::vec2 size) { m_CellSize = size; }
    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    void SetColumns(int columns);
    void SetRows(int rows);
    bool KeepInactive() const { return m_KeepInactive; }

    // Cells follow the children at every layout pass; this lays the scene out now, so positions read
    // right away (after adding rows) are the new ones.
    void Reposition();

    // The rectangle of cell `index` for a grid laid out at `grid` with offsets scaled by `scale`.
    CanvasRect CellRect(const CanvasRect& grid, int index, glm::vec2 scale) const;

private:
    glm::vec2 m_CellSize{100.0f, 100.0f};
    int m_Columns = 1, m_Rows = 0;
    bool m_KeepInactive = false;
    UiSystem* m_Ui = nullptr;
};

}  // namespace mg
