#pragma once
// The office's own meshes, built once from simple solids with vertex colours and registered
// as "mesh:office_NAME" (floor, wall, desk, chair, monitor, plant, cooler, door, cabinet).
// They share one white lit material, "OfficeVertexColour".

#include <memory>

namespace engine {
class Material;
}

namespace game::office {

// The shared material of vertex-coloured office meshes.
std::shared_ptr<engine::Material> VertexColourMaterial();
// The same without lighting, for what glows or is lit by lamps the scene does not model.
std::shared_ptr<engine::Material> UnlitVertexColourMaterial();

}  // namespace game::office
