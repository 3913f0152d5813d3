package lookup;

public interface Tagged {
    String TAG = "tagged";

    void tag();
}
