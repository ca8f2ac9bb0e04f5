/*
 * Looks the service up by its interface, so callers name no implementation.
 */
#include "platform/ads/RewardedAdService.h"

#include "platform/runtime/Engine.h"

namespace platform {

RewardedAdService* RewardedAdService::of(const Engine& engine) { return engine.subsystem<RewardedAdService>(); }

}  // namespace platform
