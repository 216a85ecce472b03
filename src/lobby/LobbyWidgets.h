#pragma once
// Small helpers for the lobby's bound fields: each does nothing when its field is empty (a binding
// that failed has already been reported), so a broken layout never crashes a menu.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <string>
#include <string_view>

namespace lobby {

inline void SetShown(const mg::Ref<mg::GameObject>& object, bool bShown)
{
    if (object)
        object->SetActive(bShown);
}

// A widget's object.
template <class T>
void SetShown(const mg::Ref<T>& widget, bool bShown)
{
    if (widget)
        widget->Owner().SetActive(bShown);
}

inline bool IsShown(const mg::Ref<mg::GameObject>& object) { return object && object->ActiveSelf(); }

// Buttons and toggles.
template <class T>
void SetEnabled(const mg::Ref<T>& button, bool bEnabled)
{
    if (button)
        button->SetInteractable(bEnabled);
}

// Labels.
template <class T>
void SetText(const mg::Ref<T>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// A widget of a list row's part by its name below the row; null when the row has no such part.
template <class T>
T* RowPart(const mg::GameObject& row, std::string_view name)
{
    mg::Transform* part = row.GetTransform().Find(name);
    return part ? part->Owner().GetComponent<T>() : nullptr;
}

}  // namespace lobby
