#pragma once
// A label whose text is a row of the text table, in the live account's language. It sits beside the
// Label in a layout, so a screen names its captions and never spells them:
//
//   {"type": "Label", "fontSize": 24, "bold": true},
//   {"type": "Caption", "row": 2401}
//
// The label is relabelled whenever it is shown, and on demand for a whole scene (RelabelAll) when the
// language changes while captions are on screen. A row the table lacks is a data error.
#include "platform/engine/Component.h"

#include <cstdint>

namespace mg {
class Label;
class Scene;
}  // namespace mg

class Caption : public mg::Component {
public:
    static constexpr const char* kTypeName = "Caption";

    void Configure(const mg::Properties& props) override;
    void Awake() override;
    void OnEnable() override { Relabel(); }

    int32_t Row() const { return m_nRow; }
    // The row's text in the account's language into the label (untouched when it reads so already).
    void Relabel();
    // Every caption of the scene, hidden ones included.
    static void RelabelAll(const mg::Scene& scene);

private:
    int32_t m_nRow = 0;
};
