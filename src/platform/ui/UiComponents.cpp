/*
 * Binds widget classes to the strings in their kTypeName, so a changed constant changes what
 * layouts must write while a renamed class does not. A new widget needs its header and a line here
 * before a layout can name it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/Templates.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Radar.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TouchAreaWidget.h"

namespace mg {

void RegisterUiComponents(ComponentTypes& types)
{
    types.Register<RectLayout>(RectLayout::kTypeName);
    types.Register<Label>(Label::kTypeName);
    types.Register<Sprite>(Sprite::kTypeName);
    // Button is declared through Toggle.h, which includes its header.
    types.Register<Button>(Button::kTypeName);
    types.Register<Toggle>(Toggle::kTypeName);
    types.Register<ToggleGroup>(ToggleGroup::kTypeName);
    types.Register<Slider>(Slider::kTypeName);
    types.Register<TextInput>(TextInput::kTypeName);
    types.Register<ScrollView>(ScrollView::kTypeName);
    types.Register<Grid>(Grid::kTypeName);
    // The name differs from the class: layouts write "TouchArea".
    types.Register<TouchAreaWidget>(TouchAreaWidget::kTypeName);
    types.Register<Radar>(Radar::kTypeName);
}

}  // namespace mg
