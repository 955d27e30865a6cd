// The fitness of the run: the global network that scores every chromosome
// and the function the parameter descriptor calls.
#pragma once

#include "network.h"

// The network the fitness function scores; its shape and training set come
// from the configuration, the problem loader and the network dialog.
extern Network TestNet;

// The fitness function of the run's parameter descriptor: the network's mean
// squared error over the training set with the given weights.
double Eval(double* pWeights, int iCount);
