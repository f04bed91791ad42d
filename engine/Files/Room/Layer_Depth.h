#pragma once
// The depth given to whatever is not an instance (the layer system sets it
// when it places such things; 0 until then). Main thread only.

extern float Layer_DefaultDepth;
