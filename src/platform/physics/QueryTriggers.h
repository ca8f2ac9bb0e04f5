#pragma once

namespace platform {

// Whether a query (ray cast, point test) finds trigger colliders.
enum class QueryTriggers {
  UseSetting,  // as Physics2D::queriesHitTriggers() says (by default: yes)
  Hit,
  Ignore,      // e.g. an aiming ray that must pass through gems and pads
};

}  // namespace platform
