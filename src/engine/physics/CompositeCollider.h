// Ground made of merged outlines. A tile layer's tiles are joined into closed outline
// loops (solid on the left going round, i.e. counter-clockwise around solid ground),
// so a ball rolling across tile seams meets one smooth chain and never catches on the
// inner corners of neighbouring tiles.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

struct TileLayerData;

class CompositeCollider : public Collider {
    ROLLIVAN_COMPONENT(CompositeCollider)
public:
    static void Reflect(FieldTable<CompositeCollider>& t);

    // Weld distance: outline points closer than this to the previous kept point merge.
    float offsetDistance = 0.0005f;
    // Outline points closer than this to the previous kept point are dropped (the larger
    // of the two distances applies).
    float vertexDistance = 0.0005f;
    // Thickness added around the outlines.
    float edgeRadius = 0;
    // Merged outlines in the object's local space, before `offset`.
    std::vector<std::vector<Vec2>> outlines;

    // Replaces the outlines by the merged collision shapes of a tile layer
    // (1 unit per tile, the layer's bottom-left corner at the object's origin).
    void SetTiles(const TileLayerData& layer);
    void setEdgeRadius(float r) { Set(edgeRadius, r); }
    void setOffsetDistance(float d) { Set(offsetDistance, d); }
    void setVertexDistance(float d) { Set(vertexDistance, d); }

    void BuildShapes(std::vector<ShapeDesc>& out) const override;
    uint64_t ShapeHash() const override;
};

// Merges polygons that touch along edges into outlines (counter-clockwise around
// solid). Polygons must not overlap. `weld` is the distance under which points count
// as the same.
std::vector<std::vector<Vec2>> MergeOutlines(const std::vector<std::vector<Vec2>>& polygons, float weld);
// The collision polygons of a tile layer in layer units (y up, row 0 at the top).
std::vector<std::vector<Vec2>> TilePolygons(const TileLayerData& layer);
// Drops collinear points and points within minDistance of the kept ones.
std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float minDistance);

}  // namespace eng
