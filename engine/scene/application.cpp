// The one application object a host starts.
#include "engine/scene/application.h"

namespace wf {

namespace {
Application* current = nullptr;
}

Application* Application::getInstance() { return current; }
void Application::setInstance(Application* app) { current = app; }

} // namespace wf
