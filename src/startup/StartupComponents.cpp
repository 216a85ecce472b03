/*
 * Registers three start-up component classes under the kTypeName each class declares, so name and
 * class are kept together.
 */
#include "startup/StartupComponents.h"

#include "platform/engine/Templates.h"
#include "startup/Caption.h"
#include "startup/TitleSceneCamera.h"
#include "startup/Waiting.h"

void RegisterStartupComponents(mg::ComponentTypes& types)
{
    types.Register<waiting>(waiting::kTypeName);
    types.Register<TitleCameraDrift>(TitleCameraDrift::kTypeName);
    types.Register<Caption>(Caption::kTypeName);
}
