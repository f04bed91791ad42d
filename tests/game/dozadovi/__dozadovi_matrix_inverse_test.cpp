// The matrix inverse against numpy's on well-conditioned matrices, and the
// matrices whose determinant counts as zero.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/PythonPeer.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Feeds 16-number arrays to __dozadovi_matrix_inverse and reads the results back entry by entry.
// SetUp starts the library and then clears the output, which lets the second test compare the
// complete printed text with the warnings it expects. Whether a result is the input itself or a
// new array matters as much as its numbers, since a determinant counted as zero is answered with
// the very array passed in.
class DozadoviMatrixInverse : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }

    // The parameter is a reference to an array of exactly 16, so a list of another length does not
    // compile. Each call builds a new script array.
    static Value Matrix(const double (&m)[16])
    {
        Value array = array_create(16, 0);
        for (int i = 0; i < 16; ++i) array[Value(i)] = m[i];
        return array;
    }
};

TEST_F(DozadoviMatrixInverse, AgreesWithNumpyOnAThousandMatrices)
{
    std::istringstream lines(PythonPeer::Run("exec(open('" LH_DOZADOVI_DATA "/matrix_inverse_model.py').read())"));
    int checked = 0;
    double worst = 0;
    for (std::string text; std::getline(lines, text); ++checked) {
        std::istringstream in(text);
        double m[16], expected[16];
        // Each line holds 32 numbers: the 16 entries of the matrix, then the 16 of its inverse.
        for (double& v : m) in >> v;
        for (double& v : expected) in >> v;
        Run([&] {
            Value inverse = game::__dozadovi_matrix_inverse(Matrix(m));
            for (int i = 0; i < 16; ++i) {
                worst = std::max(worst, std::fabs(inverse[Value(i)].get().Real() - expected[i]));
            }
        });
    }
    // With no lines from the model, worst would stay 0 and pass the bound below, so the number of
    // matrices is checked as well.
    EXPECT_EQ(checked, 1000);
    EXPECT_LT(worst, 1e-9);
}

TEST_F(DozadoviMatrixInverse, DeterminantsWithinTheEpsilonOfZeroGiveTheInputBack)
{
    Run([&] {
        const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Value i = Matrix(identity);
        Value inverse = game::__dozadovi_matrix_inverse(i);
        // The identity is its own inverse, so the numbers alone could not tell a computed result
        // from the input handed back.
        EXPECT_NE(inverse, i) << "a new array";
        for (int k = 0; k < 16; ++k) EXPECT_EQ(inverse[Value(k)].get().Real(), identity[k]);

        // Scales of 0.02 have the determinant 0.000008: zero within 0.00001.
        const double small[16] = {0.02, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, 1};
        Value s = Matrix(small);
        EXPECT_EQ(game::__dozadovi_matrix_inverse(s), s);
        // 0.03 cubed is 0.000027, just above the 0.00001 limit, so this matrix is inverted and its
        // first entry becomes 1 / 0.03, about 33.33.
        const double larger[16] = {0.03, 0, 0, 0, 0, 0.03, 0, 0, 0, 0, 0.03, 0, 0, 0, 0, 1};
        Value l = game::__dozadovi_matrix_inverse(Matrix(larger));
        EXPECT_NEAR(l[Value(0)].get().Real(), 1 / 0.03, 1e-9);

        const double zero[16] = {};
        Value z = Matrix(zero);
        EXPECT_EQ(game::__dozadovi_matrix_inverse(z), z);

        // A determinant that is not a number is not zero: the result is all NaN.
        double nan[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        nan[5] = std::nan("");
        Value n = game::__dozadovi_matrix_inverse(Matrix(nan));
        // One NaN on the diagonal spreads to all 16 entries of the result.
        for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isnan(n[Value(k)].get().Real())) << k;
    });
    // Exactly two warnings, from the 0.02 scales and the zero matrix; the NaN matrix prints none.
    EXPECT_EQ(Output(), "VovovivaRO: Warning! Determinant of the matrix is zero\n"
                        "VovovivaRO: Warning! Determinant of the matrix is zero\n");
    // An array of three has the indices 0 to 2, so reading entry 3 raises the error; the length is
    // not checked beforehand with a message of its own.
    EXPECT_EQ(ErrorOf([] { game::__dozadovi_matrix_inverse(ConstArray(1, 2, 3)); }),
              "index out of bounds request 3 maximum size is 3");
}

} // namespace
