// Playback against the Python reference: the sequences of a manifest
// (position, rotation, scale, origin, colour, gain and image-speed tracks;
// step and linear keys; curve, stretched and linked keys; nesting; every
// loop mode and both speed units) built into a data file, loaded, and each
// "case_" sequence played by an element for 300 steps; every node's world
// matrix and values must match the reference within 1e-5.

#include "tests/engine/Files/Sequence/sequence_chunk_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "tests/support/PythonPeer.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

// Also handed to the reference script as its last argument, so both sides produce the same number
// of steps for each sequence.
constexpr int32_t Steps = 300;

class SequenceReferenceTest : public SequenceChunkTest {
protected:
    // The values the reference prints per node, depth first.
    static void Walk(const TrackEvalNode* node, const SequenceMatrix& world, std::vector<float>* out)
    {
        // Each node adds 15 values: six from the matrix, four colour factors, then gain, image
        // speed, image index and the two origins. The order must stay that of the reference's
        // lines, since the values are compared by position.
        for (; node != nullptr; node = node->next) {
            SequenceMatrix local;
            std::memcpy(local.m, node->matrix, sizeof local.m);
            // The local matrix stands on the left because points are row vectors here, with the
            // translation in row 3.
            const SequenceMatrix w = SequenceMatrix_Multiply(local, world);
            for (float v : {w.m[0][0], w.m[0][1], w.m[1][0], w.m[1][1], w.m[3][0], w.m[3][1]}) out->push_back(v);
            for (float v : node->colourMultiply) out->push_back(v);
            for (float v : {node->gain, node->imagespeed, node->imageIndexFromSpeed, node->xorigin, node->yorigin})
                out->push_back(v);
            // Children get this node's world matrix, while the next sibling still starts from the
            // matrix the call was given.
            Walk(node->firstChild, w, out);
        }
    }

};

TEST_F(SequenceReferenceTest, NodesMatchThePythonReference)
{
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Load(LH_PLAYBACK_CASES, &project, &error)) << error;
    ASSERT_EQ(Load(GameDataProject_Build(project)), "");
    const double fps = GameSpeed_GetFPS();
    std::ostringstream fpsText;
    // 17 significant digits bring a double through text unchanged, so both sides advance by the
    // same frame rate.
    fpsText.precision(17);
    fpsText << fps;
    std::ifstream script(LH_PLAYBACK_SCRIPT);
    std::stringstream source;
    source << script.rdbuf();
    // The script runs once for all cases. Its lines are consumed in table order below, so it has
    // to print the sequences in that same order.
    std::istringstream expected(
        PythonPeer::Run(source.str(), {LH_PLAYBACK_CASES, fpsText.str(), std::to_string(Steps)}));

    int32_t cases = 0;
    for (int32_t s = 0; s < CSequenceManager::SequenceCapacity(); ++s) {
        CSequence* sequence = CSequenceManager::GetSequence(s);
        // Slots may be empty, and sequences without the prefix are not played on their own.
        if (sequence == nullptr || sequence->name == nullptr || std::strncmp(sequence->name, "case_", 5) != 0) continue;
        ++cases;
        CSequenceInstance* instance = CSequenceManager::CreateInstance();
        instance->sequence = s;
        CLayerSequenceElement element;
        element.m_InstanceID = instance->id;
        element.m_X = 100.0f;
        element.m_Y = 50.0f;
        element.m_XScale = 2.0f;
        element.m_YScale = 1.5f;
        element.m_Angle = 30.0f;
        // The element's transform built by hand from the same numbers: origin to zero, scale,
        // rotate, then move. A point 10 to the right of the origin ends 20 away from (100, 50),
        // turned by 30 degrees.
        SequenceMatrix elementMatrix = SequenceMatrix_Translation(-sequence->xorigin, -sequence->yorigin);
        elementMatrix = SequenceMatrix_Multiply(elementMatrix, SequenceMatrix_Scale(2.0f, 1.5f));
        elementMatrix = SequenceMatrix_Multiply(elementMatrix, SequenceMatrix_Rotation(30.0f));
        elementMatrix = SequenceMatrix_Multiply(elementMatrix, SequenceMatrix_Translation(100.0f, 50.0f));
        for (int32_t step = 0; step < Steps; ++step) {
            CSequenceManager::UpdateElement(&element, false);
            std::vector<float> got;
            Walk(instance->activeTracks, elementMatrix, &got);
            std::string line;
            ASSERT_TRUE(std::getline(expected, line)) << sequence->name << " step " << step;
            std::istringstream fields(line);
            std::string name;
            int32_t at = -1;
            fields >> name >> at;
            // Name and step are checked before the values, so a line out of place is reported as
            // such and not as wrong numbers.
            ASSERT_EQ(name, sequence->name);
            ASSERT_EQ(at, step);
            std::vector<double> want;
            double v = 0;
            while (fields >> v) want.push_back(v);
            ASSERT_EQ(got.size(), want.size()) << name << " step " << step;
            for (size_t i = 0; i < want.size(); ++i) {
                // Absolute up to a magnitude of 1 and relative above it: 0.2 allows 0.00001, 250
                // allows 0.0025.
                const double tolerance = 1e-5 * std::max(1.0, std::fabs(want[i]));
                // Value 37 is reported as node 2, value 7, which is that node's second colour
                // factor.
                ASSERT_NEAR(got[i], want[i], tolerance)
                    << name << " step " << step << " node " << i / 15 << " value " << i % 15 << " head "
                    << instance->headPosition;
            }
        }
    }
    // Without this count, a manifest with no matching sequence would pass with nothing compared.
    EXPECT_EQ(cases, 4);
}

} // namespace
