/*
 * Resolves menu fields to objects and widgets below the binder's root. The table form of Bind in
 * the header visits each entry's member pointer, and the field's Ref type selects the overload
 * here. A further widget kind therefore needs both an alternative in LobbyField's variant and an
 * overload in this list.
 */
#include "lobby/LobbyBinder.h"

#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

// T is deduced from the field, so the widget type searched for cannot differ from the Ref that
// receives it.
template <class T>
void BindWidget(mg::Ref<T>& field, mg::GameObject& root, std::string_view path)
{
    field = mg::BindChild<T>(root, path);
}

}  // namespace

void LobbyBinder::Bind(mg::Ref<mg::GameObject>& field, std::string_view path)
{
    // A GameObject is the child itself, not a widget on it, hence the separate lookup.
    field = mg::BindChildObject(m_Root, path);
}
void LobbyBinder::Bind(mg::Ref<mg::Button>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::Label>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::Sprite>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::Slider>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::Toggle>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::ToggleGroup>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::TextInput>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::ScrollView>& field, std::string_view path) { BindWidget(field, m_Root, path); }
void LobbyBinder::Bind(mg::Ref<mg::Grid>& field, std::string_view path) { BindWidget(field, m_Root, path); }
