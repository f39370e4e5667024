#include "effects/Parallax.h"

#include "engine/camera/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

ROLLIVAN_REGISTER(Parallax)

void Parallax::Reflect(eng::FieldTable<Parallax>& t) {
    t.FIELD(length).FIELD(startpos).FIELD(cam).FIELD(parallaxEffect);
}

void Parallax::Start() {
    startpos = transform()->position().x;
    auto* art = GetComponent<eng::SpriteRenderer>();
    length = art ? art->bounds().size().x : 0;
}

float Parallax::CameraX() const {
    return cam ? cam->transform().position().x : eng::CameraView::Main().center.x;
}

void Parallax::Update() {
    float c = CameraX();
    float temp = c * (1 - parallaxEffect);
    eng::Vec3 p = transform()->position();
    p.x = startpos + c * parallaxEffect;
    transform()->setPosition(p);
    // A layer without width never repeats. The camera can jump further than one width
    // in a frame (a revive at a checkpoint): keep jumping until the layer has caught up.
    if (length <= 0) return;
    while (temp > startpos + length) startpos += length;
    while (temp < startpos - length) startpos -= length;
}
