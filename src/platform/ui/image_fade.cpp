/*
 * Fades an image by handing the tween manager a getter and a setter that reach its colour through
 * a captured pointer.
 */
#include "platform/ui/image_fade.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"

namespace platform {

Tween FadeImage(TweenManager& tweens, Image& image, float alpha, float duration) {
  Image* img = &image;
  return tweens.Fade(
      image, [img] { return img->color; }, [img](Color c) { img->color = c; }, alpha, duration);
}

}  // namespace platform
