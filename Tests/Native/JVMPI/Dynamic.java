// The class UnloadApp defines through a loader of its own and then drops.
public class Dynamic {
    public int value = 7;
}
