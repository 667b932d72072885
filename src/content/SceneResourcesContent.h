#pragma once

namespace brigade {

class SceneResources;

// Fills the scene's resources with the authored templates and the team
// colours of the tuning file. Templates that later parts of the game supply
// stay empty until they are authored here.
void AuthorSceneResources(SceneResources& resources);

}  // namespace brigade
