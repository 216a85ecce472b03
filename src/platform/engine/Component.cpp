/*
 * Links a component to its owner and scene, passes enable changes on to the scene, and runs the
 * message handlers that OnMessage registered.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace mg {

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }
Scene& Component::GetScene() const { return m_Owner->GetScene(); }

namespace {
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void Component::ReportMissingService(const std::type_info& service) const
{
    ReportDataError(Str("object '", m_Owner->Path(), "': ", TypeName(typeid(*this)), " needs the ", TypeName(service),
                        " service, which is not installed"));
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // On an inactive or destroyed object only the flag changes, with no callback from here.
    if (m_Destroyed || !m_Owner->ActiveInHierarchy())
        return;
    if (enabled)
        GetScene().AwakeAndEnable(*this);
    else
        GetScene().Disable(*this);
}

bool Component::HandleMessage(std::string_view name, const std::any& arg)
{
    bool handled = false;
    // Every handler with this name runs, in the order added. Indexing and rereading size() keep
    // the loop valid when m_Handlers grows, and a matching handler added meanwhile runs too.
    for (size_t i = 0; i < m_Handlers.size(); ++i)
        if (m_Handlers[i].first == name) {
            auto handler = m_Handlers[i].second;  // a handler may add handlers
            handler(arg);
            handled = true;
        }
    return handled;
}

}  // namespace mg
