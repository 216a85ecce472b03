/*
 * Checks the zoom flag in the late update and switches the sprite only when the two are out of
 * step.
 */
#include "battle/Crosshair.h"

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Sprite.h"

void Crosshair::Awake()
{
    m_Play = &DataManager::Instance().GetPlayData();
    m_Sprite = Owner().GetComponent<mg::Sprite>();
    if (!m_Sprite)
        mg::ReportDataError(mg::Str("Crosshair on '", Owner().Path(), "' has no Sprite"));
}

void Crosshair::LateUpdate()
{
    // Equal values are the wrong state: shown while zoomed, or hidden while not.
    if (m_Sprite && m_Sprite->Enabled() == m_Play->m_bZoom)
        m_Sprite->SetEnabled(!m_Play->m_bZoom);
}
