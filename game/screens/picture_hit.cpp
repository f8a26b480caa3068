/*
 * Turns a world point into a texture pixel through the sprite's own coordinates, so rotation and
 * scale are undone before the texture is asked about that pixel.
 */
#include "game/screens/picture_hit.h"

#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

bool pictureShowsAt(const wf::Sprite* sprite, wf::Vec2 worldPoint) {
    const wf::Texture* texture = sprite->getTexture();
    const wf::Size& size = sprite->getContentSize();
    if (!texture || size.width <= 0 || size.height <= 0) return true;
    const wf::Vec2 local = sprite->convertToNodeSpace(worldPoint);
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return false;
    int x = static_cast<int>(local.x * static_cast<float>(texture->getWidth()) / size.width);
    // Sprite y runs upwards, texture rows downwards: at height 100, y 10 in a 200-row texture is
    // row 180.
    int y = static_cast<int>((size.height - local.y) * static_cast<float>(texture->getHeight()) / size.height);
    if (sprite->isFlippedX()) x = texture->getWidth() - 1 - x;
    if (sprite->isFlippedY()) y = texture->getHeight() - 1 - y;
    return !texture->isClearIn(x, y, 1, 1);
}
