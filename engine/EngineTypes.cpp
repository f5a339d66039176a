#include "engine/EngineTypes.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace hari {

void registerEngineTypes() {
    TypeRegistry& r = types();
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<Camera>("Camera");
    r.add<Text>("Text");
}

} // namespace hari
