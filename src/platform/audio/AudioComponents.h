#pragma once
// Makes "AudioSource" and "AudioListener" available to templates and layouts.
namespace mg {

class ComponentTypes;

void RegisterAudioComponents(ComponentTypes& types);

}  // namespace mg
