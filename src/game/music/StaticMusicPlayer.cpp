/*
 * Lets the first player to start live on through scene changes, and plays its music on request.
 */
#include "game/music/StaticMusicPlayer.h"

#include "packages/sound/MusicTriggers.h"

namespace vmag {

REGISTER_TYPE(StaticMusicPlayer);

void StaticMusicPlayer::Describe(Type<StaticMusicPlayer>& type) {
    type.Field("musicSource", &StaticMusicPlayer::musicSource).Required();
    type.Operation("StartMusic", &StaticMusicPlayer::StartMusic);
}

void StaticMusicPlayer::OnStart() {
    // Returns before Instance is written, so the first copy stays in use.
    if (Instance) return DestroyNow(Owner());
    Instance = this;
    KeepAcrossScenes(Owner());
}

void StaticMusicPlayer::StartMusic() {
    Log::Info("Playing Music");
    musicSource->Play();
}

}  // namespace vmag
