/*
 * Registers the chat network manager with the engine's component type registry.
 */
#include "net/NetTypes.h"

#include "engine/core/ComponentTypes.h"
#include "net/ChatNetworkManager.h"

void RegisterNetTypes() { engine::ComponentTypes::Register<ChatNetworkManager>(); }
