// Until the SDL front end lands, the game starts its headless core and reports what it does.
#include <cstdio>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/scene.h"

int main() {
    engine::Scene scene;
    APP_LOG("voltwork: headless core started, data in " << engine::persistentDataPath().string());
    scene.advanceSeconds(1.0);
    APP_LOG("voltwork: ran " << scene.clock().frameCount() << " frames, " << scene.clock().time()
                             << " s of game time");
    return 0;
}
