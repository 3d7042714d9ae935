/*
 * Fills SDL's audio buffer from the SpeakerSound, converting its byte size to float samples.
 */
#include "platform/hosts/sdl_speaker_sound.h"

namespace korvex {

void FeedSpeaker(void* userdata, Uint8* stream, int bytes) {
  static_cast<SpeakerSound*>(userdata)->Fill(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float)));
}

}  // namespace korvex
