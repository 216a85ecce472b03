/*
 * Adds up the clock's frame time on each update and destroys the owning object once the sum
 * reaches the limit.
 */
#include "battle/LifeTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

void LifeTime::Configure(const mg::Properties& props) { Lifetime = props.Float("lifetime", Lifetime); }

void LifeTime::Awake() { m_Time = Require<mg::Time>(); }

void LifeTime::Update()
{
    if (!m_Time)
        return;
    m_fAge += m_Time->DeltaTime();
    if (m_fAge >= Lifetime)
        GetScene().Destroy(Owner());
}
