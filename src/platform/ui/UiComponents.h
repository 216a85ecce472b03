#pragma once
// Makes the widget kit's components available to layouts and templates by type name: "Rect",
// "Label", "Sprite", "Button", "Toggle", "ToggleGroup", "Slider", "TextInput", "ScrollView", "Grid",
// "TouchArea", "Radar".
namespace mg {

class ComponentTypes;

void RegisterUiComponents(ComponentTypes& types);

}  // namespace mg
