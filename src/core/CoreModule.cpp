// Shared scene helpers of the game (filled as the game grows).
