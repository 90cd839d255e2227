// The scene's play data: read from the level's stored entries when they fit the level in
// memory, otherwise built by the node builder; either way checked so that a damaged tree can
// neither reach outside its arrays nor walk in a circle.
#include "view3d/scene.h"

#include <cstdio>
#include <cstring>

#include "base/settings.h"
#include "level/level.h"
#include "level/swap.h"
#include "pictures/entry_data.h"
#include "save/save.h"

namespace {

// Turns either stored entries or the node builder's result into one Scene, widening whole map
// units to fixed point and 16-bit angles to 32 bits. BuildScene picks the source, StoredSceneOf or
// BuiltSceneOf fills the arrays, and CheckScene then repairs them in place, which the lookups
// after it count on. SubSectorAt walks down the nodes to a sub-sector, and SubSectorSector goes on
// from its segs through LineDef and SideDef to a Sector. Those two arrays belong to the global
// level and must be in memory: SectorAt holds them itself, SectorAtInMemory leaves that to its
// caller.
constexpr int32_t entryLimit = 64 * 1024 * 1024;

// True means that the entry was found, not that it holds enough data; the caller judges that by
// the size.
bool ReadLevelEntry(const char* name, std::vector<uint8_t>* data) {
    data->clear();
    MasterEntry* e = level.levelEntry ? FindLevelEntry(level.levelEntry, name) : nullptr;
    if (!e) return false;
    ReadEntryData(e, entryLimit, data);
    return true;
}

bool StoredSceneOf(Scene* scene) {
    std::vector<uint8_t> vertexes, segs, subSectors, nodes;
    if (!ReadLevelEntry("VERTEXES", &vertexes) || !ReadLevelEntry("SEGS", &segs) ||
        !ReadLevelEntry("SSECTORS", &subSectors) || !ReadLevelEntry("NODES", &nodes))
        return false;
    // One seg takes 12 bytes and one sub-sector 4, so at least one of each is required. NODES may
    // be empty: SubSectorAt then answers sub-sector 0.
    if (segs.size() < 12 || subSectors.size() < 4) return false;
    for (size_t i = 0; i + 4 <= vertexes.size(); i += 4)
        scene->vertexes.push_back(
            {Fixed(Int16At(&vertexes[i])) * fracUnit, Fixed(Int16At(&vertexes[i + 2])) * fracUnit});
    for (size_t i = 0; i + 12 <= segs.size(); i += 12) {
        const uint8_t* p = &segs[i];
        // The fields are not read in stored order: the offset sits last, at byte 10, but comes
        // before lineDef and side in SceneSeg. Going through uint16_t keeps Vertex 40000 from
        // turning into -25536.
        scene->segs.push_back({uint16_t(Int16At(p)), uint16_t(Int16At(p + 2)),
                               Angle(uint16_t(Int16At(p + 4))) << 16,
                               Fixed(Int16At(p + 10)) * fracUnit, Int16At(p + 6), Int16At(p + 8)});
    }
    // The entry stores the seg count before the first seg, SceneSubSector the other way round,
    // hence byte 2 before byte 0.
    for (size_t i = 0; i + 4 <= subSectors.size(); i += 4)
        scene->subSectors.push_back(
            {uint16_t(Int16At(&subSectors[i + 2])), uint16_t(Int16At(&subSectors[i]))});
    for (size_t i = 0; i + 28 <= nodes.size(); i += 28) {
        const uint8_t* p = &nodes[i];
        SceneNode n;
        n.x = Fixed(Int16At(p)) * fracUnit;
        n.y = Fixed(Int16At(p + 2)) * fracUnit;
        n.dx = Fixed(Int16At(p + 4)) * fracUnit;
        n.dy = Fixed(Int16At(p + 6)) * fracUnit;
        // The two boxes follow the four line values, 8 bytes each: side 1, k 2 reads byte 8 + 8 +
        // 4 = 20.
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 4; k++)
                n.box[side][k] = Fixed(Int16At(p + 8 + side * 8 + k * 2)) * fracUnit;
        n.children[0] = uint16_t(Int16At(p + 24));
        n.children[1] = uint16_t(Int16At(p + 26));
        scene->nodes.push_back(n);
    }
    scene->stored = true;
    return true;
}

void BuiltSceneOf(Scene* scene) {
    NodeBuild built = CreateNodesOf(TakeNodeBuildInput(), settings.splitfactor);
    if (built.made < 0) {
        snprintf(scene->refusal, sizeof scene->refusal, "%s", built.refusal);
        return;
    }
    {
        KeepInMemory keep({OT_VERTEXES});
        for (int16_t i = 0; i < level.vertexCount; i++)
            scene->vertexes.push_back(
                {Fixed(level.vertexes[i].x) * fracUnit, Fixed(level.vertexes[i].y) * fracUnit});
    }
    // These must follow the level's own Vertexes, because the segs below are copied without
    // renumbering: with 100 Vertexes in the level, the builder's first one gets index 100.
    for (const Vertex& v : built.vertexes)
        scene->vertexes.push_back({Fixed(v.x) * fracUnit, Fixed(v.y) * fracUnit});
    for (const Seg& s : built.segs)
        scene->segs.push_back({uint16_t(s.start), uint16_t(s.end), Angle(s.angle) << 16,
                               Fixed(s.offset) * fracUnit, s.lineDef, int16_t(s.direction)});
    for (const SSector& s : built.ssectors)
        scene->subSectors.push_back({s.firstSeg, s.segCount});
    for (const Node& n : built.nodes) {
        SceneNode m;
        m.x = Fixed(n.x) * fracUnit;
        m.y = Fixed(n.y) * fracUnit;
        m.dx = Fixed(n.dx) * fracUnit;
        m.dy = Fixed(n.dy) * fracUnit;
        const BoundingBox* boxes[2] = {&n.rightBox, &n.leftBox};
        for (int side = 0; side < 2; side++) {
            const BoundingBox& b = *boxes[side];
            // Puts the corners in the order of SceneNode::box, so that both sources give the same
            // layout.
            const int16_t corners[4] = {b.maxY, b.minY, b.minX, b.maxX};
            for (int k = 0; k < 4; k++)
                m.box[side][k] = Fixed(corners[k]) * fracUnit;
        }
        m.children[0] = n.rightChild;
        m.children[1] = n.leftChild;
        scene->nodes.push_back(m);
    }
}

} // namespace

// Marks or clamps bad elements but removes none, since segs, sub-sectors and nodes are named by
// their position.
void CheckScene(Scene* scene) {
    const int32_t vertexCount = int32_t(scene->vertexes.size());
    // One bad field of the seg sets lineDef to -1, and the bad Vertex numbers stay as they are.
    // Code that uses a seg must therefore test lineDef before it follows v1 or v2.
    for (SceneSeg& s : scene->segs)
        if (s.v1 < 0 || s.v1 >= vertexCount || s.v2 < 0 || s.v2 >= vertexCount || s.lineDef < 0 ||
            s.lineDef >= level.linedefCount || (s.side != 0 && s.side != 1))
            s.lineDef = -1;
    const int32_t segCount = int32_t(scene->segs.size());
    for (SceneSubSector& ss : scene->subSectors) {
        // A first seg out of range becomes segCount, which leaves an empty range. The next test
        // subtracts instead of adding, so a huge count cannot overflow: with 100 segs, first 95
        // and count 10 become count 5.
        if (ss.firstSeg < 0 || ss.firstSeg > segCount) ss.firstSeg = segCount;
        if (ss.segCount < 0 || ss.segCount > segCount - ss.firstSeg)
            ss.segCount = segCount - ss.firstSeg;
    }
    const uint32_t subCount = uint32_t(scene->subSectors.size());
    for (size_t i = 0; i < scene->nodes.size(); i++)
        for (uint16_t& child : scene->nodes[i].children) {
            // Bit 15 marks a sub-sector: 0x8003 needs at least four of them. Without it the child
            // is a node and must have a lower number, so node 5 may name only 0 to 4 and the walk
            // gets shorter at each step.
            bool sound = child & 0x8000 ? (child & 0x7FFFu) < subCount : child < i;
            if (!sound) child = 0xFFFF;
        }
}

Scene BuildScene() {
    Scene scene;
    bool stored = !level.playDataUnfit && !level.geometryChanged && StoredSceneOf(&scene);
    if (!stored) {
        scene = Scene();
        BuiltSceneOf(&scene);
    }
    CheckScene(&scene);
    return scene;
}

int32_t SubSectorAt(const Scene& scene, Fixed x, Fixed y) {
    if (scene.subSectors.empty()) return -1;
    if (scene.nodes.empty()) return 0;
    // The root is the last node. The scene must have been through CheckScene, as the children are
    // used as indexes untested.
    uint32_t child = uint32_t(scene.nodes.size() - 1);
    while (!(child & 0x8000)) {
        const SceneNode& n = scene.nodes[child];
        child = n.children[PointOnSide(x, y, n.x, n.y, n.dx, n.dy)];
        // CheckScene's mark for a bad child also has bit 15 set, so it must be caught before the
        // mask below makes sub-sector 32767 of it.
        if (child == 0xFFFF) return -1;
    }
    return int32_t(child & 0x7FFF);
}

int16_t SubSectorSector(const Scene& scene, int32_t subSector) {
    const SceneSubSector& ss = scene.subSectors[size_t(subSector)];
    // The game takes the first seg's; where that one is broken, the first that is not.
    for (int32_t i = 0; i < ss.segCount; i++) {
        const SceneSeg& seg = scene.segs[size_t(ss.firstSeg + i)];
        if (seg.lineDef < 0 || seg.lineDef >= level.linedefCount) continue;
        const LineDef& l = level.linedefs[seg.lineDef];
        int16_t side = seg.side ? l.secondSideDef : l.firstSideDef;
        if (side < 0 || side >= level.sidedefCount) continue;
        int16_t sector = level.sidedefs[side].sector;
        if (sector >= 0 && sector < level.sectorCount) return sector;
    }
    return -1;
}

int16_t SectorAtInMemory(const Scene& scene, Fixed x, Fixed y) {
    int32_t ss = SubSectorAt(scene, x, y);
    return ss < 0 ? -1 : SubSectorSector(scene, ss);
}

int16_t SectorAt(const Scene& scene, Fixed x, Fixed y) {
    KeepInMemory keep({OT_LINEDEFS, OT_SIDEDEFS});
    return SectorAtInMemory(scene, x, y);
}
