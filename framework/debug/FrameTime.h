#pragma once
// The smoothing that both frame-time overlays share. Each frame moves the shown time a tenth of
// the way toward that frame's real duration, so one slow frame shows as a bump that fades out,
// and a paused game (time scale 0) still shows how fast it draws.

// The smoothed frame time, seconds, after one more frame of the profiler's real frame time.
float SmoothFrameTime(float smoothedSeconds);

// Frames per second for a smoothed frame time; 0 while that time is 0 or less.
float FramesPerSecond(float smoothedSeconds);
