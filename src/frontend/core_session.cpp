#include "frontend/core_session.h"

namespace frontend {

CoreSession::CoreSession() = default;

void CoreSession::start(int pixelWidth, int pixelHeight) {
    loading.screenHeight = pixelHeight;
    loading.centerPos = {static_cast<float>(pixelWidth) * 0.5f, static_cast<float>(pixelHeight) * 0.5f, 0};
    notificationScreen.start();
    loading.start();
}

}  // namespace frontend
