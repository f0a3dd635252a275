// FadeImage: tweens the alpha of a UI image.
#pragma once

#include "platform/tween/tween.h"

namespace platform {

class Image;
class TweenManager;

// Fades the image's colour alpha to `alpha` over `duration` seconds (its other channels are
// left alone); the tween dies with the image.
Tween FadeImage(TweenManager& tweens, Image& image, float alpha, float duration);

}  // namespace platform
