/*
 * Binds the names used in a template's "type" setting to the component classes they stand for.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Templates.h"

namespace mg {

void RegisterAudioComponents(ComponentTypes& types)
{
    types.Register<AudioSource>("AudioSource");
    types.Register<AudioListener>("AudioListener");
}

}  // namespace mg
