#pragma once

// GameCommand 5: loads the next demo and starts it with its first
// kSilentDemoSteps world steps run silently, or asks for the main menu
// when neither file loads.
void StartDemo();
