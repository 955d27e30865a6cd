/*
 * Scores weight vectors on one program-wide network.
 */
#include "fitness.h"

Network TestNet;

// Parallel child batches call NetEval on per-thread copies of TestNet instead.
double Eval(double* pWeights, int iCount) { return TestNet.NetEval(pWeights, iCount); }
