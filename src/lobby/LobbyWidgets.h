#pragma once
// Small helpers for the lobby's bound fields: each does nothing when its field is empty (a binding
// that failed has already been reported), so a broken layout never crashes a menu.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>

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

}  // namespace lobby
